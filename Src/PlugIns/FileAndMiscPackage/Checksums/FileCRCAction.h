/*
 * Plugs CRC32 into the shared checksum action, with a choice of hexadecimal or decimal text.
 */
#pragma once

#include "PlugIns/FileAndMiscPackage/Checksums/FileChecksumAction.h"

namespace Quillax {

class TJQFileCRCAction : public TFileChecksumAction {
    QUILLAX_CLASS(TJQFileCRCAction, TJQAction);

public:
    TJQFileCRCAction() : TFileChecksumAction(Kind) {}

    bool UseDecimal = false;

    /// "$CBF43926", or "3421780262" in decimal.
    QString CalculateCRC(const TPath& file) const;

protected:
    std::optional<QString> Calculate(const TPath& file, TWhichFile which) override;

private:
    // Case counts when comparing with a given value: "$cbf43926" does not match "$CBF43926".
    static constexpr TKind Kind{"CRC32", "CRC", "CRC matches: ", Qt::CaseSensitive};
};

} // namespace Quillax
