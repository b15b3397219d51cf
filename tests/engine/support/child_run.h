#pragma once
// Runs a body in a child process that a time limit ends: a call that never returns fails the test
// instead of hanging the suite. The limit is of the child's processor time, which other work on
// the machine does not use up; a wall-clock alarm at several times the limit ends a child that
// waits instead. With room given, the child's address space is also held to what
// it holds now plus that room, so a table that grows with every step fails instead of filling
// the machine.

#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <csignal>
#include <cstdio>
#include <functional>
#include <string>

namespace mv::testing {

// How the child ended: its exit code, or the signal that ended it.
struct ChildEnd {
  bool exited = false;
  int code = 0;    // exit code when exited
  int signal = 0;  // else the signal
  bool Succeeded() const { return exited && code == 0; }
  bool TimedOut() const { return !exited && (signal == SIGALRM || signal == SIGXCPU); }
};

inline ChildEnd RunInChild(const std::function<void()>& body, unsigned seconds, rlim_t room = 0) {
  std::fflush(nullptr);
  const pid_t child = fork();
  if (child == 0) {
    if (room > 0) {
      long pages = 0;
      if (FILE* statm = std::fopen("/proc/self/statm", "r")) {
        if (std::fscanf(statm, "%ld", &pages) != 1) pages = 0;
        std::fclose(statm);
      }
      const rlim_t limit = rlim_t(pages) * rlim_t(sysconf(_SC_PAGESIZE)) + room;
      const rlimit bounds{limit, limit};
      setrlimit(RLIMIT_AS, &bounds);
    }
    const rlimit cpu{seconds, seconds + 1};
    setrlimit(RLIMIT_CPU, &cpu);
    alarm(seconds * 6);
    body();
    _exit(0);
  }
  int status = 0;
  waitpid(child, &status, 0);
  ChildEnd end;
  end.exited = WIFEXITED(status);
  end.code = end.exited ? WEXITSTATUS(status) : 0;
  end.signal = WIFSIGNALED(status) ? WTERMSIG(status) : 0;
  return end;
}

}  // namespace mv::testing
