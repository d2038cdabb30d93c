// A page of a page control whose controls are built when it is first shown, or before that when
// asked: a window of many pages comes on screen without building those nobody looks at yet.
// Whatever shows the page (a click on its tab, a key, an accessibility action, the program
// itself) shows it through setVisible, which builds it first, so no page is ever seen empty.
#pragma once

#include <QWidget>
#include <functional>

namespace platform::ui {

class LazyPage : public QWidget {
 public:
  // `build` creates the page's controls with this page as their parent; it runs once.
  explicit LazyPage(std::function<void()> build);

  // Builds the page now, unless it is built already.
  void Build();
  bool IsBuilt() const { return !build_; }

  void setVisible(bool visible) override;

 private:
  std::function<void()> build_;
};

}  // namespace platform::ui
