#pragma once

#include "Platform/Time/DateTime.h"

#include <vector>

namespace Quillax {

struct TJQUnitTestResult {
    bool Result = false;
    bool Executed = false;
    QString Name;
    QString Message;
    QString StackTrace;
    /// In the unit of the tool that ran the test.
    std::int64_t Time = 0;
    TDateTime StartTime;
    TDateTime EndTime;

    QString AsXmlString() const;
};

using TJQArrayOfNUnitTestResult = std::vector<TJQUnitTestResult>;

/// One run of a unit-test tool, which an action sends on as a text metric.
struct TJQUnitTestRun {
    TJQArrayOfNUnitTestResult Results;
    QString Name;
    /// Counts the tests that were not run as well.
    int TotalRun = 0;
    int TotalNotRun = 0;
    int TotalPassed = 0;
    int TotalFailed = 0;
    double TotalDuration = 0;

    QString AsXmlString() const;
};

/// A run of these results, with its totals.
TJQUnitTestRun GetResultsTotal(const TJQArrayOfNUnitTestResult& results, const QString& name);

} // namespace Quillax
