/*
 * Spreads numbered jobs over forked processes and gathers their answers over pipes, one pipe per
 * worker. Each child runs its share in workerMain, writes lines of job number, tab and answer, and
 * exits there without returning to run. The parent polls the read ends, lets takeLines cut the
 * bytes into lines and put each answer at its job's index, and reaps the children once every pipe
 * has ended. With a single worker nothing is forked and the jobs run in the caller's process.
 */
#include "tools/ForkedWorkers.h"

#include "host/DataFolder.h"

#include <poll.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <stdexcept>
#include <thread>

namespace QuillTools {
namespace {

// A pipe may take only part of the text, so this goes on from where the last write stopped. On an
// error other than an interrupted call it gives up silently, and jobs not sent keep their empty
// answers.
void writeAll(int fd, const std::string& text) {
    size_t sent = 0;
    while (sent < text.size()) {
        ssize_t n = ::write(fd, text.data() + sent, text.size() - sent);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) return;
        sent += static_cast<size_t>(n);
    }
}

// In the child: never returns.
[[noreturn]] void workerMain(int fd, int worker, int workers, int jobs, const ForkedWorkers::RunnerFactory& makeRunner) {
    int code = 0;
    try {
        ForkedWorkers::Runner runner = makeRunner();
        // Jobs are dealt out in strides: with 10 jobs and 4 workers, worker 1 takes 1, 5 and 9.
        for (int job = worker; job < jobs; job += workers) {
            std::string answer = runner(job);
            // A line feed ends a record in the pipe. Tabs may stay, because the parent splits at
            // the first one.
            std::replace(answer.begin(), answer.end(), '\n', ' ');
            writeAll(fd, std::to_string(job) + "\t" + answer + "\n");
        }
    } catch (...) {
        code = 1;
    }
    ::close(fd);
    // Leave without the parent's exit handlers: they belong to the parent.
    ::_exit(code);
}

struct Worker {
    pid_t pid = -1;
    int fd = -1;
    std::string pending;
};

// Takes the complete lines out of a worker's buffer.
void takeLines(Worker& w, std::vector<std::string>& answers, int& done, const ForkedWorkers::Progress& progress) {
    // With "3\tab\n5\tc" pending, job 3 gets "ab" and "5\tc" waits for the rest of its line.
    size_t start = 0;
    for (size_t end; (end = w.pending.find('\n', start)) != std::string::npos; start = end + 1) {
        std::string line = w.pending.substr(start, end - start);
        size_t tab = line.find('\t');
        if (tab == std::string::npos) continue;
        int job = std::atoi(line.substr(0, tab).c_str());
        if (job < 0 || job >= static_cast<int>(answers.size())) continue;
        answers[static_cast<size_t>(job)] = line.substr(tab + 1);
        ++done;
        if (progress) progress(done);
    }
    w.pending.erase(0, start);
}

} // namespace

int ForkedWorkers::defaultWorkers(int cap) {
    const int cores = static_cast<int>(std::thread::hardware_concurrency());
    // hardware_concurrency may give 0 when the count is unknown, and that becomes 1.
    return std::clamp(cores, 1, std::max(cap, 1));
}

std::vector<std::string> ForkedWorkers::run(int jobs, int workers, const RunnerFactory& makeRunner,
                                            const Progress& progress) {
    std::vector<std::string> answers(static_cast<size_t>(std::max(jobs, 0)));
    if (jobs <= 0) return answers;
    // More workers than jobs would leave some idle: 8 workers for 3 jobs become 3.
    workers = std::clamp(workers, 1, jobs);
    if (workers == 1) {
        Runner runner = makeRunner();
        for (int job = 0; job < jobs; ++job) {
            answers[static_cast<size_t>(job)] = runner(job);
            if (progress) progress(job + 1);
        }
        return answers;
    }
    std::vector<Worker> pool;
    for (int w = 0; w < workers; ++w) {
        int fds[2];
        if (::pipe(fds) != 0) throw std::runtime_error("cannot open a pipe to a worker");
        // No write may be half-way on the writer thread when we fork.
        QuillHost::DataFolder::instance().flush();
        pid_t pid = ::fork();
        if (pid < 0) {
            ::close(fds[0]);
            ::close(fds[1]);
            throw std::runtime_error("cannot start a worker process");
        }
        if (pid == 0) {
            ::close(fds[0]);
            // The fork copied the read ends of the earlier workers' pipes, which only the parent
            // should hold.
            for (const Worker& other : pool) ::close(other.fd);
            workerMain(fds[1], w, workers, jobs, makeRunner);
        }
        ::close(fds[1]);
        // The parent's write end is closed before the next fork. Were it open, the read below
        // would not see the end of the pipe when the worker exits.
        pool.push_back({pid, fds[0], {}});
    }
    int done = 0;
    std::vector<pollfd> polls;
    while (true) {
        polls.clear();
        for (const Worker& w : pool)
            if (w.fd >= 0) polls.push_back({w.fd, POLLIN, 0});
        if (polls.empty()) break;
        if (::poll(polls.data(), polls.size(), -1) < 0) {
            if (errno == EINTR) continue;
            break;
        }
        for (const pollfd& p : polls) {
            // A hang-up can come with bytes still in the pipe, so it is read like data until read
            // returns 0.
            if (!(p.revents & (POLLIN | POLLHUP | POLLERR))) continue;
            Worker& w = *std::find_if(pool.begin(), pool.end(), [&](const Worker& x) { return x.fd == p.fd; });
            char buffer[65536];
            ssize_t n = ::read(w.fd, buffer, sizeof buffer);
            if (n < 0 && errno == EINTR) continue;
            if (n <= 0) {
                ::close(w.fd);
                // An fd of -1 keeps the worker out of the next poll list; the loop ends when no
                // worker has one left.
                w.fd = -1;
                continue;
            }
            w.pending.append(buffer, static_cast<size_t>(n));
            takeLines(w, answers, done, progress);
        }
    }
    for (const Worker& w : pool) {
        int status = 0;
        while (::waitpid(w.pid, &status, 0) < 0 && errno == EINTR) {
        }
    }
    return answers;
}

} // namespace QuillTools
