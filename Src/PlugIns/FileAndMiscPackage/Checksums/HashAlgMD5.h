#pragma once

#include "Platform/Files/Path.h"

#include <optional>

namespace Quillax {

/// MD5 as the older actions use it: a file that cannot be read is no exception, and digests show in upper case.
struct THashAlgMD5 {
    static std::optional<QByteArray> HashFile(const TPath& file);
    static QString HashToDisplay(const QByteArray& digest);
    /// What those actions say when `HashFile` gives nothing.
    static QString FailureText(const TPath& file);
};

} // namespace Quillax
