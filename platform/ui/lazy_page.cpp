#include "platform/ui/lazy_page.h"

namespace platform::ui {

LazyPage::LazyPage(std::function<void()> build) : build_(std::move(build)) {}

void LazyPage::Build() {
  if (!build_) return;
  // Taken first: a build that shows the page again must not run twice.
  const std::function<void()> build = std::move(build_);
  build_ = nullptr;
  build();
}

void LazyPage::setVisible(bool visible) {
  // Built while still hidden, so that the new controls show with the page.
  if (visible) Build();
  QWidget::setVisible(visible);
}

}  // namespace platform::ui
