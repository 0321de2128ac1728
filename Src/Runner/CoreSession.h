#pragma once

#include <QString>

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
};

} // namespace Quillax
