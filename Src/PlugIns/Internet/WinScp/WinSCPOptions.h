#pragma once

#include "Core/Options/OptionsObject.h"

namespace Quillax {

/// Where the machine's WinSCP console program is.
class TWinSCPOptions : public TJQOptionsObject {
    QUILLAX_CLASS(TWinSCPOptions, TJQOptionsObject);

public:
    TWinSCPOptions() : TJQOptionsObject({.Category = "Internet", .Name = "WinSCP Options", .Key = "WinSCP"}) {}

    QString GetWinSCPLocation() const { return FWinSCPLocation; }
    /// Marks the options modified only for a new value.
    void SetWinSCPLocation(const QString& value);

    /// Without a stored location, the program found on PATH: "WinSCP.com", else "WinSCP".
    void LoadOptions(IJQOptionsReader& reader) override;

private:
    QString FWinSCPLocation;
};

using IWinSCPOptions = TWinSCPOptions;

void RegisterWinSCPOptions();
/// Never null.
TRef<IWinSCPOptions> WinSCPOptions();

} // namespace Quillax
