/*
 * Drops the capabilities that override file modes from the calling thread's effective set and puts
 * them back on destruction, which must therefore happen on the same thread.
 */
#include "tests/support/file_access.h"

#include <linux/capability.h>
#include <sys/syscall.h>
#include <unistd.h>

namespace test_support {
namespace {

constexpr unsigned kFileAccessCapabilities = (1u << CAP_DAC_OVERRIDE) | (1u << CAP_DAC_READ_SEARCH);

bool SetEffective(bool with_file_access) {
  __user_cap_header_struct header{_LINUX_CAPABILITY_VERSION_3, 0};
  __user_cap_data_struct data[2]{};
  if (syscall(SYS_capget, &header, data) != 0) return false;
  // The permitted set is never reduced, which is what lets the destructor raise the capabilities
  // again.
  if (with_file_access)
    data[0].effective |= data[0].permitted & kFileAccessCapabilities;
  else
    data[0].effective &= ~kFileAccessCapabilities;
  return syscall(SYS_capset, &header, data) == 0;
}

}  // namespace

WithoutRootFileAccess::WithoutRootFileAccess() : taken_(geteuid() == 0 && SetEffective(false)) {}

WithoutRootFileAccess::~WithoutRootFileAccess() {
  if (taken_) SetEffective(true);
}

}  // namespace test_support
