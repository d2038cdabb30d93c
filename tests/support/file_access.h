// Root reads and writes every file whatever its mode, and CI runs as root. A test of a file that
// may not be read takes that power from its thread for the fixture's lifetime, so that the mode
// decides as it does for a user.
#pragma once

namespace test_support {

class WithoutRootFileAccess {
 public:
  WithoutRootFileAccess();
  ~WithoutRootFileAccess();
  WithoutRootFileAccess(const WithoutRootFileAccess&) = delete;
  WithoutRootFileAccess& operator=(const WithoutRootFileAccess&) = delete;

  // False when the power could not be taken (no capabilities to drop: not root anyway).
  bool Taken() const { return taken_; }

 private:
  bool taken_ = false;
};

}  // namespace test_support
