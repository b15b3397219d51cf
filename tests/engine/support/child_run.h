#pragma once
// Runs a body in a child process that a time limit ends: a call that never returns fails the test
// instead of hanging the suite. The limit is of the child's processor time, which other work on
// the machine does not use up; a wall-clock alarm at thirty times the limit ends a child that
// waits instead (a loaded machine has kept a sound child waiting six times its limit). With
// room given, the child's address space is also held to what it holds now plus that room, so a
// table that grows with every step fails instead of filling the machine.

#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <csignal>
#include <cstdio>
#include <cstring>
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
  double processorSeconds = 0, wallSeconds = 0;
  // For a failure message: which guard ended it, after how much work and how long. A child
  // that the alarm ended having done little work was kept waiting, not working.
  std::string Told() const {
    char text[160];
    std::snprintf(text, sizeof text, "(%s %d, %s; %.2f s of processor time in %.2f s)",
                  exited ? "exit code" : "signal", exited ? code : signal,
                  exited ? "ended" : strsignal(signal), processorSeconds, wallSeconds);
    return text;
  }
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
    alarm(seconds * 30);
    body();
    _exit(0);
  }
  const auto started = std::chrono::steady_clock::now();
  int status = 0;
  rusage usage{};
  wait4(child, &status, 0, &usage);
  ChildEnd end;
  end.wallSeconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count();
  end.processorSeconds = double(usage.ru_utime.tv_sec + usage.ru_stime.tv_sec) +
                         double(usage.ru_utime.tv_usec + usage.ru_stime.tv_usec) / 1e6;
  end.exited = WIFEXITED(status);
  end.code = end.exited ? WEXITSTATUS(status) : 0;
  end.signal = WIFSIGNALED(status) ? WTERMSIG(status) : 0;
  return end;
}

}  // namespace mv::testing
