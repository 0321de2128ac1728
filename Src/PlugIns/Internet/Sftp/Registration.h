#pragma once

namespace Quillax {

/// The SFTP actions, in the package's table order.
void RegisterSftpActions();

} // namespace Quillax
