#pragma once
// Kills a writer part-way: the writer runs in a child process and reports
// each finished write with one byte on a pipe; the parent waits for some
// reports, lets a little more time pass and kills the child with SIGKILL,
// as a power cut or a killed game would. What the writer left behind is
// then the test's to read.
//
//     KillHarness::killAfter([&](KillHarness::Progress report) { for (;;) { write(); report(); } },
//                            finishedWrites, std::chrono::microseconds(micros));
#include <gtest/gtest.h>

#include <cerrno>
#include <chrono>
#include <functional>
#include <thread>

#include <csignal>
#include <fcntl.h>
#include <sys/wait.h>
#include <unistd.h>

class KillHarness {
public:
    // Tells the parent that one write finished (never blocks).
    using Progress = std::function<void()>;

    // Runs writer in a child until it has reported `writes` finished writes
    // and `after` has passed, then kills it; the writer must not return.
    static void killAfter(const std::function<void(Progress)>& writer, int writes, std::chrono::microseconds after) {
        int progress[2];
        ASSERT_EQ(::pipe(progress), 0);
        pid_t child = ::fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            ::close(progress[0]);
            ::fcntl(progress[1], F_SETFL, O_NONBLOCK);
            int out = progress[1];
            writer([out] {
                ssize_t ignored = ::write(out, "w", 1);
                (void)ignored;
            });
            ::_exit(3); // a writer that stops on its own fails the check below
        }
        ::close(progress[1]);
        waitForWrites(progress[0], writes);
        std::this_thread::sleep_for(after);
        ASSERT_EQ(::kill(child, SIGKILL), 0);
        int status = 0;
        ASSERT_EQ(::waitpid(child, &status, 0), child);
        ::close(progress[0]);
        ASSERT_TRUE(WIFSIGNALED(status)) << "the writer stopped on its own, status " << status;
    }

private:
    static void waitForWrites(int progress, int count) {
        char byte;
        while (count > 0) {
            ssize_t n = ::read(progress, &byte, 1);
            if (n == 1)
                --count;
            else if (n == 0 || errno != EINTR)
                return;
        }
    }
};
