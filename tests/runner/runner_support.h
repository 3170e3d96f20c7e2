// Runs small scripts of the runner tests.
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <string_view>

#include "runner/runner.h"

namespace padwright::runner::testing {

// A runner with the script loaded, or a failure naming its load problems.
inline ::testing::AssertionResult Loaded(Runner& runner, std::string_view script) {
    const std::vector<LoadProblem> problems = runner.Load(script);
    if (problems.empty()) return ::testing::AssertionSuccess();
    ::testing::AssertionResult failure = ::testing::AssertionFailure() << "the script does not load:";
    for (const LoadProblem& p : problems) failure << "\n  line " << p.line << ": " << p.message;
    return failure;
}

// The faults as the command line prints them, for failure messages.
inline std::string FaultList(const Runner& runner) {
    std::string text;
    for (const Fault& f : runner.faults()) text += "\n  " + DescribeFault(f);
    return text.empty() ? " none" : text;
}

}  // namespace padwright::runner::testing
