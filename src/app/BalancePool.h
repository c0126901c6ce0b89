#pragma once

#include <functional>
#include <string>
#include <vector>

/// Runs jobs as child processes of one program, a few at a time, and collects what each printed
/// on its standard output, line by line. Every child is a process of its own, so nothing global of
/// one game can leak into another.
class BalancePool {
public:
    struct Job {
        std::vector<std::string> args;  // after the program's name
    };
    struct Result {
        int exitCode = -1;  // 128 + signal when the child was killed
        std::vector<std::string> lines;
    };

    /// Runs every job of `program`, at most `parallel` at once; `onLine(job, line)` sees each line
    /// as it arrives (progress). Results are in the order of the jobs, whatever order they end in.
    static std::vector<Result> Run(const std::string& program, const std::vector<Job>& jobs, int parallel,
                                   const std::function<void(size_t job, const std::string& line)>& onLine);
};
