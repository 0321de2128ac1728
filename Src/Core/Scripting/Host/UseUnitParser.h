#pragma once

#include <QStringList>

namespace Quillax {

/// Finds the include lines of a script: `//USEUNIT lib/tools.js`, or `'USEUNIT "my tools.vbs"`.
class TUseUnitParser {
public:
    explicit TUseUnitParser(const QString& language);

    static QString GetComment(const QString& language);
    const QString& GetUseUnitString() const { return FMarker; }
    /// The file names, as they are written.
    QStringList GetUsedUnits(const QString& text) const;

private:
    const QString FMarker;
};

} // namespace Quillax
