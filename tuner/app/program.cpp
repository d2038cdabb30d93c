#include "tuner/app/program.h"

#include "platform/ui/guard.h"

namespace tuner {

Program::Program()
    : form2(
          &form1, [this] { form1.FormCreate(); }, [this] { form1.ClosingSequence(); }),
      form4(form1.GroupBox1->Edit2, form1.GroupBox1->Edit3, form1.GroupBox1->Edit4,
            form1.GroupBox1->Edit5) {
  platform::ui::RunGuarded([this] { form2.Create(); });
  form1.SetSelectionDialog(&form2, [this] { form2.Show(); });
  form1.SetCadenceEditor([this] { form4.LMD3DEffectButton1Click(); });
}

void Program::Show() { form1.show(); }

}  // namespace tuner
