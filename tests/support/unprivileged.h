// SPDX-License-Identifier: MIT
// Running part of a test as an unprivileged user, so that file permissions are checked for real
// even when the suite runs as root (root reads a file of mode 000).
#pragma once

#include <sys/types.h>

namespace velquor::testing {

struct UserIds {
  uid_t uid;
  gid_t gid;
};

// The ids of the user nobody, looked up in the user database (65534 when it has no entry). Call
// it before fork: the lookup is not safe between fork and exec.
UserIds nobody();

// In a child just forked by root: gives up root for good, becoming ids with no supplementary
// groups. Only calls that are safe between fork and exec. False when the system refuses.
bool become(UserIds ids);

}  // namespace velquor::testing
