#include "platform/ttysignals.h"

#include <signal.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>

#include "platform/exitcleanup.h"
#include "platform/writeall.h"

namespace platform::ttysignals {

namespace {

// The signals whose default action ends the process (SIGKILL cannot be
// caught); the real-time signals SIGRTMIN..SIGRTMAX are added at run time,
// as their numbers are only known then.
const int kEndSignals[] = {
    SIGHUP,    SIGINT,  SIGQUIT, SIGILL,  SIGTRAP, SIGABRT, SIGBUS,    SIGFPE,  SIGUSR1, SIGSEGV,
    SIGUSR2,   SIGPIPE, SIGALRM, SIGTERM, SIGXCPU, SIGXFSZ, SIGVTALRM, SIGPROF, SIGIO,   SIGSYS,
#ifdef SIGSTKFLT
    SIGSTKFLT,
#endif
#ifdef SIGPWR
    SIGPWR,
#endif
#ifdef SIGEMT
    SIGEMT,
#endif
#ifdef SIGLOST
    SIGLOST,
#endif
};

// Faults: a handler already there (a sanitizer's) is called after ours.
bool isFault(int sig) {
  return sig == SIGSEGV || sig == SIGBUS || sig == SIGFPE || sig == SIGILL || sig == SIGABRT ||
         sig == SIGTRAP || sig == SIGSYS;
}

bool isDefault(const struct sigaction& sa) {
  return (sa.sa_flags & SA_SIGINFO) == 0 && sa.sa_handler == SIG_DFL;
}
bool isIgnored(const struct sigaction& sa) {
  return (sa.sa_flags & SA_SIGINFO) == 0 && sa.sa_handler == SIG_IGN;
}

// Everything the handlers use, prepared before they are installed.
struct SignalState {
  volatile sig_atomic_t armed = 0;
  struct termios saved {};  // the user's modes
  struct termios raw {};    // the program's
  char leave[512] = {};
  size_t leaveLength = 0;
  char reenter[256] = {};
  size_t reenterLength = 0;
  // The actions as the program was started with them, by signal number.
  struct sigaction previous[NSIG] {};
  bool caught[NSIG] = {};
  struct sigaction previousStop {};
  bool stopCaught = false;
  struct sigaction previousContinue {};
  struct sigaction previousResize {};
  bool prepared = false;
};
SignalState state;

volatile sig_atomic_t continued = 0;
volatile sig_atomic_t resized = 0;
volatile sig_atomic_t givenBack = 0;  // suspend() gave the terminal back already

void writeAll(const char* bytes, size_t n) { platform::writeall(STDOUT_FILENO, bytes, n); }

void giveBack() {
  writeAll(state.leave, state.leaveLength);
  tcsetattr(STDIN_FILENO, TCSAFLUSH, &state.saved);
}

void takeAgain() {
  tcsetattr(STDIN_FILENO, TCSADRAIN, &state.raw);
  writeAll(state.reenter, state.reenterLength);
}

void onEndSignal(int sig) {
  removeExitFile();  // a save cut short leaves no temporary file
  if (state.armed) {
    state.armed = 0;
    giveBack();
  }
  // Then the signal does what it would have done without us: it is blocked
  // while this handler runs and arrives once it returns.
  sigaction(sig, &state.previous[sig], nullptr);
  raise(sig);
}

void onStop(int) {
  const int savedErrno = errno;
  if (state.armed && !givenBack) giveBack();
  givenBack = 0;
  // Stop with the default action, so that the shell sees a stopped job.
  struct sigaction dfl {};
  dfl.sa_handler = SIG_DFL;
  sigemptyset(&dfl.sa_mask);
  struct sigaction ours {};
  sigaction(SIGTSTP, &dfl, &ours);
  sigset_t stop;
  sigemptyset(&stop);
  sigaddset(&stop, SIGTSTP);
  sigprocmask(SIG_UNBLOCK, &stop, nullptr);
  raise(SIGTSTP);
  // Continued (or never stopped, in an orphaned process group).
  sigprocmask(SIG_BLOCK, &stop, nullptr);
  sigaction(SIGTSTP, &ours, nullptr);
  if (state.armed) takeAgain();
  continued = 1;
  errno = savedErrno;
}

void onContinue(int) {
  const int savedErrno = errno;
  // Also after a SIGSTOP, which nobody can catch: the modes may have been
  // changed meanwhile.
  if (state.armed) takeAgain();
  continued = 1;
  errno = savedErrno;
}

void onResize(int) { resized = 1; }

void install(int sig, void (*handler)(int), struct sigaction* old) {
  struct sigaction sa {};
  sa.sa_handler = handler;
  sigemptyset(&sa.sa_mask);
  sa.sa_flags = SA_RESTART;
  sigaction(sig, &sa, old);
}

size_t copyInto(char* to, size_t size, const std::string& from) {
  const size_t n = std::min(from.size(), size);
  std::memcpy(to, from.data(), n);
  return n;
}

template <typename F>
void forEachEndSignal(F f) {
  for (int sig : kEndSignals) f(sig);
  for (int sig = SIGRTMIN; sig <= SIGRTMAX; ++sig) f(sig);
}

}  // namespace

void prepare() {
  if (state.prepared) return;
  forEachEndSignal([](int sig) {
    struct sigaction& old = state.previous[sig];
    sigaction(sig, nullptr, &old);
    // A signal the program was started ignoring (nohup) is left alone, and
    // so is one that already has a handler (a profiler's timer), except a
    // fault, whose handler still runs after ours.
    state.caught[sig] = isDefault(old) || (isFault(sig) && !isIgnored(old));
  });
  sigaction(SIGTSTP, nullptr, &state.previousStop);
  state.stopCaught = isDefault(state.previousStop);
  if (state.stopCaught) install(SIGTSTP, onStop, nullptr);
  state.prepared = true;
}

void arm(const std::string& leave, const std::string& reenter, const struct termios& saved,
         const struct termios& raw) {
  prepare();
  state.leaveLength = copyInto(state.leave, sizeof state.leave, leave);
  state.reenterLength = copyInto(state.reenter, sizeof state.reenter, reenter);
  state.saved = saved;
  state.raw = raw;
  continued = 0;
  resized = 0;
  state.armed = 1;
  struct sigaction sa {};
  sa.sa_handler = onEndSignal;
  sigemptyset(&sa.sa_mask);
  forEachEndSignal([&sa](int sig) {
    if (state.caught[sig]) sigaction(sig, &sa, nullptr);
  });
  // Curses may have put its own in place: ours serve.
  if (state.stopCaught) install(SIGTSTP, onStop, nullptr);
  install(SIGCONT, onContinue, &state.previousContinue);
  install(SIGWINCH, onResize, &state.previousResize);
}

void disarm() {
  if (!state.prepared) return;
  state.armed = 0;
  forEachEndSignal([](int sig) {
    if (state.caught[sig]) sigaction(sig, &state.previous[sig], nullptr);
  });
  if (state.stopCaught) sigaction(SIGTSTP, &state.previousStop, nullptr);
  sigaction(SIGCONT, &state.previousContinue, nullptr);
  sigaction(SIGWINCH, &state.previousResize, nullptr);
  state.prepared = false;
}

bool canSuspend() { return state.stopCaught && state.armed; }

void suspend() {
  // As the terminal does for Ctrl+Z in its normal mode: the whole process
  // group stops, so that a shell running the program stops with it.
  // The terminal is given back first: a shell whose job stops at once
  // writes its prompt onto the user's screen, not onto ours.
  if (!canSuspend()) return;
  sigset_t stop, old;
  sigemptyset(&stop);
  sigaddset(&stop, SIGTSTP);
  sigprocmask(SIG_BLOCK, &stop, &old);
  giveBack();
  givenBack = 1;
  kill(0, SIGTSTP);
  sigprocmask(SIG_SETMASK, &old, nullptr);  // our own stop arrives here
}

bool takeContinued() {
  if (!continued) return false;
  continued = 0;
  return true;
}

bool takeResized() {
  if (!resized) return false;
  resized = 0;
  return true;
}

bool resizePending() { return resized != 0; }

}  // namespace platform::ttysignals
