#pragma once

#include "Platform/Files/TextFile.h"
#include "Platform/Text/StringList.h"

namespace Quillax {

/// The lines of a file. Saving keeps its encoding, its mark, and the breaks of the lines before and after those that
/// were added or deleted. Its own `Text` and `SetText` are not reached through a reference to the base.
class TQuillaxStringList : public TStringList {
public:
    using TStringList::TStringList;

    /// With no break after the last line.
    QString Text() const { return Join(LineBreak); }
    /// A null character ends a line too, and a final CR or CR LF, but not a lone LF, gives an empty last line.
    void SetText(const QString& text);

    /// Without an encoding it is detected.
    void LoadFromFile(const TPath& fileName, std::optional<TEncoding> encoding = {});
    void LoadFromStream(TStream& stream, std::optional<TEncoding> encoding = {});
    void SaveToFile(const TPath& fileName) const;
    /// Keeps that encoding from now on; a change to a Unicode one brings its mark.
    void SaveToFile(const TPath& fileName, TEncoding encoding);

    TEncoding Encoding() const { return FEncoding; }
    bool HasBOM() const { return FHasBOM; }

private:
    QString TextToSave() const;

    TEncoding FEncoding = TEncoding::Ansi;
    bool FHasBOM = false;
    QString FLoadedText;
};

/// `TStringList` itself compares by character codes, ignoring the case of A to Z.
using TJQStringListFastCompare = TStringList;

} // namespace Quillax
