#pragma once

#include "Platform/System/SystemFacts.h"

#include <QString>

#include <atomic>
#include <memory>
#include <thread>

namespace Quillax {

/// The core, started for a console host, for as long as this object lives. Whatever uses the core has to go first.
class TCoreSession {
public:
    TCoreSession();
    TCoreSession(const TCoreSession&) = delete;
    TCoreSession& operator=(const TCoreSession&) = delete;
    ~TCoreSession();

    /// The library packages, and the user-defined ones of the folder (without one, of "ActionDefs" beside the
    /// program). Raises `EHostError` when any of them fails.
    void LoadPackages(const QString& packageFolder);
    /// Whether a shipped package that loads when first needed has failed to, which the run's end then reports as a
    /// package that failed at the start would have been.
    bool HasPackageFailedLater() const { return FPackageFailedLater->load(); }

private:
    /// The system's account database is set up when it is first asked, which takes about a seventh of a millisecond.
    /// A run's start names its user: asked here first, beside the core's start, the database is ready by then. Nothing
    /// of the answer is kept. Joined once the packages are in.
    std::jthread FAccountLookAhead{[] { CurrentUserName(); }};
    /// Set from whichever thread first needed the package.
    std::shared_ptr<std::atomic<bool>> FPackageFailedLater = std::make_shared<std::atomic<bool>>(false);
};

} // namespace Quillax
