#pragma once

namespace Quillax {

/// The four pages of the scripted FTP action.
void RegisterFtpScriptPages();

} // namespace Quillax
