#pragma once

namespace Quillax {

/// The property pages of the SFTP actions, in the package's page order.
void RegisterSftpPages();

} // namespace Quillax
