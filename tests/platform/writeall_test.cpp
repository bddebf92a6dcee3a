// Writing a whole buffer: through a pipe that takes it in pieces, with
// signals interrupting the writes, and the error of a pipe nobody reads.

#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/time.h>
#include <unistd.h>

#include <cerrno>
#include <csignal>
#include <string>
#include <thread>

#include "platform/writeall.h"

namespace {

void tick(int) {}

TEST(WriteAll, AllBytesThroughAPipeThatSignalsInterrupt) {
  int fds[2];
  ASSERT_EQ(pipe(fds), 0);
  // A pipe holds 64 KiB: the rest goes in pieces as the reader takes it,
  // while a timer's signal (without SA_RESTART) interrupts blocked writes.
  struct sigaction action {};
  action.sa_handler = tick;
  struct sigaction previous {};
  ASSERT_EQ(sigaction(SIGALRM, &action, &previous), 0);
  itimerval every{{0, 2000}, {0, 2000}};
  setitimer(ITIMER_REAL, &every, nullptr);
  std::string text(4 << 20, 'x');
  for (size_t i = 0; i < text.size(); i += 4096) text[i] = static_cast<char>('a' + i / 4096 % 26);
  std::string got;
  std::thread reader([&] {
    char buffer[1000];
    for (;;) {
      ssize_t n = read(fds[0], buffer, sizeof buffer);
      if (n < 0 && errno == EINTR) continue;
      if (n <= 0) break;
      got.append(buffer, static_cast<size_t>(n));
      if (got.size() % 50000 < 1000) usleep(100);
    }
  });
  int result = platform::writeall(fds[1], text.data(), text.size());
  close(fds[1]);
  reader.join();
  itimerval off{};
  setitimer(ITIMER_REAL, &off, nullptr);
  sigaction(SIGALRM, &previous, nullptr);
  close(fds[0]);
  EXPECT_EQ(result, 0);
  EXPECT_TRUE(got == text) << got.size() << " of " << text.size() << " bytes";
}

TEST(WriteAll, TheErrorOfTheFailedWrite) {
  int fds[2];
  ASSERT_EQ(pipe(fds), 0);
  close(fds[0]);
  void (*previous)(int) = std::signal(SIGPIPE, SIG_IGN);
  EXPECT_EQ(platform::writeall(fds[1], "abc", 3), EPIPE);
  std::signal(SIGPIPE, previous);
  close(fds[1]);
  EXPECT_EQ(platform::writeall(-1, "abc", 3), EBADF);
  EXPECT_EQ(platform::writeall(-1, "", 0), 0);  // nothing to write is no write at all
}

}  // namespace
