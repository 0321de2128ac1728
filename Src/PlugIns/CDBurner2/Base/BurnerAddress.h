#pragma once

// A burner text is "ADDRESS PRODUCT": the drive's address ("/dev/srN", or "stdio:PATH" for a drive that a file
// stands in for) and its product ID.

#include <QString>

#include <optional>

namespace Quillax {

struct TBurnerText {
    QString Address;
    QString ProductId; ///< Trimmed.

    /// The address is the text before the first blank. Nothing when there is no blank or no address.
    static std::optional<TBurnerText> Parse(const QString& burner);
    /// The address exactly, the product trimmed and without regard to case.
    bool Matches(const QString& address, const QString& productId) const;
};

/// The addresses that may be opened: "/dev/..." and "stdio:" for a regular file or a new file in an existing folder,
/// never for a device. "stdio:" alone is a drive without a disc.
bool IsAcceptedDriveAddress(const QString& address);

} // namespace Quillax
