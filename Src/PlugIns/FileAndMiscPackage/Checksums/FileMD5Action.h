#pragma once

#include "PlugIns/FileAndMiscPackage/Checksums/FileChecksumAction.h"

namespace Quillax {

/// Kept for the projects that have it; `TFileHashAction` replaces it.
class TJQFileMD5Action : public TFileChecksumAction {
    QUILLAX_CLASS(TJQFileMD5Action, TJQAction);

public:
    TJQFileMD5Action() : TFileChecksumAction(Kind) {}

protected:
    bool Execute() override;
    std::optional<QString> Calculate(const TPath& file, TWhichFile which) override;

private:
    static constexpr TKind Kind{"MD5", "MD5", "MD5 matches ", Qt::CaseInsensitive};
};

} // namespace Quillax
