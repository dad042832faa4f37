#pragma once
// Runs numbered jobs in worker processes, one per core asked for. The game
// keeps its state in process-wide singletons (tables, the dealer's pool, the
// data folder), so games run side by side in processes, not threads. Each
// worker makes its own runner, takes every n-th job and sends one line of
// text back per job; the answers come back in job order.
#include <functional>
#include <string>
#include <vector>

namespace QuillTools {

class ForkedWorkers {
public:
    using Runner = std::function<std::string(int job)>;
    // Made once in each worker (so that each has its own game).
    using RunnerFactory = std::function<Runner()>;
    // Told how many jobs are done, each time one is.
    using Progress = std::function<void(int done)>;

    // With one worker, runs in this process. A job whose worker died leaves
    // an empty answer. Answers must not hold line feeds.
    static std::vector<std::string> run(int jobs, int workers, const RunnerFactory& makeRunner,
                                        const Progress& progress = nullptr);

    // The cores of this machine, at most `cap`.
    static int defaultWorkers(int cap);
};

} // namespace QuillTools
