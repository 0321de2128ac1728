#pragma once

#include "Platform/Files/SafeReplace.h"
#include "Platform/Text/Encoding.h"

#include <vector>

namespace Quillax {

/// A text file that remembers how it was stored, so that saving changes only what was changed in `Text`.
struct TTextFile {
    static TTextFile FromBytes(QByteArrayView bytes);
    /// Refuses a file too large to read as `ReadAllBytes` does, naming it as a `kind` file.
    static TTextFile Load(const TPath& path, const QString& kind = {});
    /// A missing file gives an empty, unmarked one.
    static TTextFile LoadIfExists(const TPath& path);

    /// Raises `EConvertError` when the encoding lacks a character of the text.
    QByteArray ToBytes() const;
    /// By safe replace.
    void Save(const TPath& path, TReplaceOptions options = {}) const;
    /// Only where there is no file: false, keeping it, where another has put one there meanwhile.
    bool SaveAsNew(const TPath& path) const;
    /// Loads, changes and saves a file under its lock, by `EditFile`. A missing file comes as an empty, unmarked one.
    /// `change` answers whether to save; it runs under the lock, so it must not call out.
    static void Edit(const TPath& path, const std::function<bool(TTextFile&)>& change, TReplaceOptions options = {});
    /// Loads, changes and saves a file by `EditFileCallingOut`, for an edit that calls out while it works.
    static void EditCallingOut(const TPath& path, const std::function<std::optional<QByteArray>(TTextFile&)>& edit,
                               TReplaceOptions options = {});
    /// The break for lines that are added.
    QString LineBreak() const;

    QString Text; ///< With its line breaks as they are, and without the mark.
    TEncoding Encoding = TEncoding::Ansi;
    bool HasMark = false;
};

/// The text of a file in whatever encoding it has, as `TTextFile::Load` reads it.
QString ReadAllText(const TPath& path, const QString& kind = {});

/// The first line break of a text, or LF when it has none.
QString LineBreakOf(QStringView text);

struct TTextLine {
    QString Text;
    QString Break; ///< CR LF, LF or CR; empty for a last line that has none.
};

/// The lines of a text, which add up to it exactly.
std::vector<TTextLine> SplitKeepingBreaks(QStringView text);

} // namespace Quillax
