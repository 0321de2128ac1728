#pragma once

#include "Platform/Files/Path.h"
#include "Platform/Text/Text.h"

#include <cstdint>
#include <optional>

namespace Quillax {

/// The version resource of a Windows program or library.
struct TVersionResource {
    struct TFixedInfo {
        std::uint32_t Signature = 0;
        std::uint32_t FileVersionHigh = 0;
        std::uint32_t FileVersionLow = 0;
    };

    std::optional<TFixedInfo> Fixed;
    /// The texts of the first translation.
    TNameMap<QString> Values;

    /// Empty when there is none.
    QString Value(const QString& name) const;
};

/// Nothing for a file that is missing, is no PE file, has no such resource or is damaged on the way to it.
std::optional<TVersionResource> ReadVersionResource(const TPath& path);

} // namespace Quillax
