#pragma once

#include <QStringView>

namespace Quillax {

/// The natural order of file names: "file2" before "File10". Negative, 0 or positive.
/// Where one name goes on after the other's last run of digits or non-digits, the longer comes first: "a1b", "a1".
int XPSortCompareStrings(QStringView left, QStringView right);

} // namespace Quillax
