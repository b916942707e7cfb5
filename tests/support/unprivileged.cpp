// SPDX-License-Identifier: MIT
#include "unprivileged.h"

#include <grp.h>
#include <pwd.h>
#include <unistd.h>

namespace velquor::testing {

UserIds nobody() {
  if (const passwd* user = getpwnam("nobody")) return {user->pw_uid, user->pw_gid};
  return {65534, 65534};
}

bool become(UserIds ids) {
  // Groups first: once the user id is given up, the groups can no longer change.
  return setgroups(0, nullptr) == 0 && setresgid(ids.gid, ids.gid, ids.gid) == 0 &&
         setresuid(ids.uid, ids.uid, ids.uid) == 0 && geteuid() == ids.uid;
}

}  // namespace velquor::testing
