#pragma once

namespace Quillax {

/// For a host, after `InitCore` and before it loads packages: registers the hosting options, the .NET kind of
/// user-defined action, and the PowerShell and Python engines. It starts nothing: each runtime starts at its first use.
void RegisterCLRHost();

} // namespace Quillax
