// SPDX-License-Identifier: MIT
#include "run_cli.h"

#include <fcntl.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <stdexcept>
#include <thread>

#include "tests/support/unprivileged.h"

namespace velquor::testing {

namespace {

std::string read_all(int fd) {
  std::string s;
  char buffer[4096];
  for (ssize_t n; (n = ::read(fd, buffer, sizeof buffer)) > 0;) s.append(buffer, static_cast<std::size_t>(n));
  return s;
}

// Between fork and exec only calls that are safe there: the child sets itself up and runs the
// program, or ends with status 127.
[[noreturn]] void start_child(char* const argv[], const int in[2], const int out[2], const int err[2],
                              const CliSetting& setting, UserIds nobody) {
  ::dup2(in[0], 0);
  ::dup2(out[1], 1);
  ::dup2(err[1], 2);
  for (int fd : {in[0], in[1], out[0], out[1], err[0], err[1]}) ::close(fd);
  if (setting.stdout_file) {
    const int fd = ::open(setting.stdout_file, O_WRONLY);
    if (fd < 0 || ::dup2(fd, 1) < 0) ::_exit(127);
    ::close(fd);
  }
  if (setting.stdin_file) {
    const int fd = ::open(setting.stdin_file, O_RDONLY);
    if (fd < 0 || ::dup2(fd, 0) < 0) ::_exit(127);
    ::close(fd);
  }
  // The test ignores SIGPIPE for its own writes; the program gets the usual disposition.
  ::signal(SIGPIPE, SIG_DFL);
  if (setting.memory_limit != RLIM_INFINITY) {
    const rlimit memory{setting.memory_limit, setting.memory_limit};
    if (::setrlimit(RLIMIT_AS, &memory) != 0) ::_exit(127);
  }
  if (setting.as_nobody && ::geteuid() == 0 && !become(nobody)) ::_exit(127);
  ::execv(setting.program ? setting.program : VELQUOR_CLI, argv);
  ::_exit(127);
}

}  // namespace

CliResult run_cli(std::vector<std::string> args, const std::string& input, const CliSetting& setting) {
  // A program that stops reading early must not take the test down with it.
  ::signal(SIGPIPE, SIG_IGN);
  args.insert(args.begin(), VELQUOR_CLI);
  std::vector<char*> argv;
  for (std::string& a : args) argv.push_back(a.data());
  argv.push_back(nullptr);
  const UserIds nobody_ids = nobody();
  int in[2], out[2], err[2];
  if (::pipe(in) != 0 || ::pipe(out) != 0 || ::pipe(err) != 0) throw std::runtime_error("no pipes");
  const pid_t pid = ::fork();
  if (pid < 0) throw std::runtime_error("cannot fork");
  if (pid == 0) start_child(argv.data(), in, out, err, setting, nobody_ids);
  ::close(in[0]);
  ::close(out[1]);
  ::close(err[1]);
  std::thread feeder([&] {
    std::size_t done = 0;
    while (done < input.size()) {
      const ssize_t n = ::write(in[1], input.data() + done, input.size() - done);
      if (n <= 0) break;
      done += static_cast<std::size_t>(n);
    }
    ::close(in[1]);
  });
  CliResult r;
  std::thread errors([&] { r.err = read_all(err[0]); });
  r.out = read_all(out[0]);
  errors.join();
  feeder.join();
  ::close(out[0]);
  ::close(err[0]);
  int status = 0;
  ::waitpid(pid, &status, 0);
  r.status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  return r;
}

}  // namespace velquor::testing
