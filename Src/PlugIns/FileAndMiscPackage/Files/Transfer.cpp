#include "PlugIns/FileAndMiscPackage/Files/Transfer.h"

#include "Core/ActionBase/Action.h"
#include "Platform/Files/Attributes.h"
#include "Platform/Files/FileStatus.h"
#include "Platform/Files/OSError.h"

#include <cmath>

namespace Quillax {

namespace {

constexpr unsigned OwnerWrite = 0200;

std::optional<TFileStatus> StatusOfTarget(TTransfer kind, const TPath& target)
{
    const auto status = FindStatus(target, kind == TTransfer::Move ? TLinks::NoFollow : TLinks::Follow);
    return status && status->Kind == TFileKind::File ? status : std::nullopt;
}

} // namespace

void TTransferProgress::Announce(const QString& text)
{
    FText = text;
    FAction.SendProgress(FText, FPercent);
}

void TTransferProgress::Advance(std::int64_t done, std::int64_t total)
{
    const int percent = total > 0 ? int(std::lround(100 * std::min(1.0, double(done) / double(total)))) : 0;
    if (std::exchange(FPercent, percent) != percent)
        FAction.SendProgress(FText, percent);
}

bool IsReadOnlyTarget(TTransfer kind, const TPath& target)
{
    const auto status = StatusOfTarget(kind, target);
    return status && status->IsReadOnly();
}

TUnprotectedTarget::TUnprotectedTarget(TTransfer kind, const TPath& target) : FTarget(target)
{
    if (const auto status = StatusOfTarget(kind, target); status && status->IsReadOnly()) {
        SetFileMode(target, status->Mode | OwnerWrite);
        FMode = status->Mode;
    }
}

TUnprotectedTarget::~TUnprotectedTarget()
{
    try {
        if (FMode)
            SetFileMode(FTarget, *FMode);
    } catch (const EOSError&) {
        // The failure of the transfer is the one to report.
    }
}

void ClearTargetAttributes(TTransfer kind, const TPath& target)
{
    if (StatusOfTarget(kind, target))
        SetFileAttributes(target, {});
}

} // namespace Quillax
