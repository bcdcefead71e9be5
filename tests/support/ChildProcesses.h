// Child processes for the tests of what two copies of the game, a kill or a
// limit do: work started in several children at the same moment, and work
// done in one child that tells the parent what came of it.
#ifndef LIFE_TESTS_CHILD_PROCESSES_H
#define LIFE_TESTS_CHILD_PROCESSES_H

#include <fcntl.h>
#include <functional>
#include <string>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

#include <gtest/gtest.h>

namespace lifetest {

// Runs `work(i)` in `children` child processes (i from 0), all let go at the
// same moment once each has done `prepare(i)`; true when every one returned
// true. A child that fails or ends otherwise fails the running test.
inline bool runTogether(int children, const std::function<bool(int)>& prepare,
                        const std::function<bool(int)>& work) {
    int go[2];
    if (pipe(go) != 0) {
        ADD_FAILURE() << "no pipe";
        return false;
    }
    std::vector<pid_t> started;
    for (int i = 0; i < children; ++i) {
        const pid_t child = fork();
        if (child == 0) {
            close(go[1]);
            bool ok = prepare(i);
            char ignored;
            ok = read(go[0], &ignored, 1) == 0 && ok; // until the parent lets go
            _exit(work(i) && ok ? 0 : 1);
        }
        started.push_back(child);
    }
    close(go[0]);
    close(go[1]); // every child starts now
    bool all = true;
    for (pid_t child : started) {
        int status = 0;
        const bool ended = waitpid(child, &status, 0) == child;
        all = all && ended && WIFEXITED(status) && WEXITSTATUS(status) == 0;
    }
    EXPECT_TRUE(all) << "a child's work failed";
    return all;
}

// What a child process told its parent, and how it ended.
struct ChildReport {
    std::string told;
    bool exited; // by itself, with `status`; else by a signal, `signal`
    int status;
    int signal;
};

// Runs `work` in a child process with its standard error going to the file
// `errFile` ("" keeps it), and reports what `work` returned, told through a
// pipe, which no file-size limit stops; the child then exits with 0.
inline ChildReport inChild(const std::function<std::string()>& work,
                           const std::string& errFile = "") {
    ChildReport report = {"", false, -1, 0};
    int told[2];
    if (pipe(told) != 0) {
        ADD_FAILURE() << "no pipe";
        return report;
    }
    const pid_t child = fork();
    if (child == 0) {
        close(told[0]);
        if (!errFile.empty() &&
            dup2(open(errFile.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644), 2) != 2) {
            _exit(2);
        }
        const std::string text = work();
        const bool written = write(told[1], text.data(), text.size()) == ssize_t(text.size());
        _exit(written ? 0 : 2);
    }
    close(told[1]);
    char buffer[512];
    for (ssize_t got; (got = read(told[0], buffer, sizeof buffer)) > 0;) {
        report.told.append(buffer, size_t(got));
    }
    close(told[0]);
    int status = 0;
    if (waitpid(child, &status, 0) == child) {
        report.exited = WIFEXITED(status);
        report.status = report.exited ? WEXITSTATUS(status) : -1;
        report.signal = WIFSIGNALED(status) ? WTERMSIG(status) : 0;
    }
    return report;
}

// The storage faults a save meets, each made in the child that saves (see
// inChild) before it saves, with what the top bar then says: a full card
// (a file-size limit of 8 bytes) and a read-only patterns folder (its mode,
// and the child no longer root, whom no mode stops; it exits with 3 when it
// cannot give that up).
struct StorageFault {
    const char* name;
    void (*make)();
    const char* message;
};
inline const std::vector<StorageFault>& storageFaults() {
    static const std::vector<StorageFault> faults = {
        {"a full card",
         [] {
             const rlimit limit = {8, 8};
             setrlimit(RLIMIT_FSIZE, &limit);
         },
         "Not saved: disk full"},
        {"a read-only folder",
         [] {
             chmod("patterns", 0555);
             chmod(".", 0755);
             if (geteuid() == 0 && (setgid(65534) != 0 || setuid(65534) != 0)) {
                 _exit(3);
             }
         },
         "Not saved: read-only"},
    };
    return faults;
}

} // namespace lifetest

#endif
