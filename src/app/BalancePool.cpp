/*
 * Runs the jobs as child processes and gathers their printed lines, all on the calling thread. The
 * loop first fills the free places with new children, then waits in poll until a pipe has data or
 * closes, and reads once from each pipe that is ready. A child stays in the running list until its
 * pipe closes; then it is reaped and its place is free for the next job. Results are stored by job
 * number, so the order in which children end does not matter.
 */
#include "app/BalancePool.h"

#include <fcntl.h>
#include <poll.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>

extern char** environ;

namespace {
struct Child {
    size_t job = 0;
    pid_t pid = -1;
    int fd = -1;
    std::string pending;  // a line not yet ended
};

/// Starts `program` with `args`, its stdout into a pipe and its stderr discarded (a child's game
/// logs say nothing the report needs). False when it cannot be started.
bool Spawn(const std::string& program, const std::vector<std::string>& args, Child& child) {
    int fds[2];
    // Close-on-exec keeps this pipe out of children started later; one that held the write end
    // would delay the end of output. The copy made as descriptor 1 stays open.
    if (pipe2(fds, O_CLOEXEC) != 0) return false;
    std::vector<std::string> words{program};
    words.insert(words.end(), args.begin(), args.end());
    std::vector<char*> argv;
    for (auto& w : words) argv.push_back(w.data());
    argv.push_back(nullptr);
    posix_spawn_file_actions_t files;
    posix_spawn_file_actions_init(&files);
    posix_spawn_file_actions_adddup2(&files, fds[1], 1);
    posix_spawn_file_actions_addopen(&files, 2, "/dev/null", O_WRONLY, 0);
    const int spawned = posix_spawn(&child.pid, program.c_str(), &files, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&files);
    // While the parent holds a write end, read never reports the end of the output.
    close(fds[1]);
    if (spawned != 0) {
        close(fds[0]);
        return false;
    }
    child.fd = fds[0];
    return true;
}
}  // namespace

std::vector<BalancePool::Result> BalancePool::Run(
    const std::string& program, const std::vector<Job>& jobs, int parallel,
    const std::function<void(size_t job, const std::string& line)>& onLine) {
    std::vector<Result> results(jobs.size());
    std::vector<Child> running;
    size_t next = 0;
    while (next < jobs.size() || !running.empty()) {
        while (next < jobs.size() && static_cast<int>(running.size()) < std::max(1, parallel)) {
            Child c;
            c.job = next;
            if (!Spawn(program, jobs[next].args, c)) {
                results[next].exitCode = 127;
            } else {
                running.push_back(std::move(c));
            }
            ++next;
        }
        // With no descriptors and no timeout, poll would wait forever.
        if (running.empty()) continue;
        std::vector<pollfd> polls;
        for (const auto& c : running) polls.push_back({c.fd, POLLIN, 0});
        if (poll(polls.data(), polls.size(), -1) < 0 && errno != EINTR) break;
        // Goes backwards so that erasing an ended child leaves the indices still to visit in step
        // with polls.
        for (size_t i = running.size(); i-- > 0;) {
            if (polls[i].revents == 0) continue;
            Child& c = running[i];
            char buffer[65536];
            const ssize_t n = read(c.fd, buffer, sizeof buffer);
            if (n < 0 && errno == EINTR) continue;
            if (n > 0) {
                c.pending.append(buffer, static_cast<size_t>(n));
                size_t start = 0;
                for (size_t end; (end = c.pending.find('\n', start)) != std::string::npos; start = end + 1) {
                    std::string line = c.pending.substr(start, end - start);
                    if (onLine) onLine(c.job, line);
                    results[c.job].lines.push_back(std::move(line));
                }
                // With ab, a newline and cd pending, ab has been handed out and cd waits for the
                // next read.
                c.pending.erase(0, start);
                continue;
            }
            // End of its output: the child has ended or is about to.
            close(c.fd);
            int status = 0;
            while (waitpid(c.pid, &status, 0) < 0 && errno == EINTR) {
            }
            results[c.job].exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
            running.erase(running.begin() + static_cast<std::ptrdiff_t>(i));
        }
    }
    return results;
}
