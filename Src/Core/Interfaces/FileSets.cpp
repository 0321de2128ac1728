#include "Core/Interfaces/FileSets.h"

namespace Quillax {

QString QuoteText(TFileSetQuoteType quoting)
{
    static const QStringList texts{"\"", "'"};
    return texts.value(int(quoting));
}

QString SeparatorText(TFileSetSepType separator)
{
    static const QStringList texts{"\r\n", "\r", "\n", ",", " ", "\t", ":", ";"};
    return texts.value(int(separator));
}

QString IJQFileSet::GetFileName(int index) const
{
    const auto files = GetFileList();
    return index >= 0 && index < std::ssize(*files) ? (*files)[index].Path : QString();
}

QString IJQFileSet::GetFileListAsString(TFileSetQuoteType quoting, const QString& separator) const
{
    const QString quote = QuoteText(quoting);
    const auto files = GetFileList();
    QString text;
    for (const TFileRec& file : *files) {
        if (&file != &files->front())
            text += separator;
        text.append(quote).append(file.Path).append(quote);
    }
    return text;
}

QString IJQFileSet::GetFileListAsString(TFileSetQuoteType quoting, TFileSetSepType separator) const
{
    return GetFileListAsString(quoting, SeparatorText(separator));
}

QString IJQFileSet::GetFileListAsString(TFileSetQuoteType quoting) const
{
    return GetFileListAsString(quoting, GetOutputSeparator());
}

QString IJQFileSet::GetFileListAsString(TFileSetSepType separator) const
{
    return GetFileListAsString(GetOutputQuoting(), separator);
}

QString IJQFileSet::GetFileListAsString(const QString& separator) const
{
    return GetFileListAsString(GetOutputQuoting(), separator);
}

QString IJQFileSet::GetFileListAsString() const
{
    return GetFileListAsString(GetOutputSeparator());
}

} // namespace Quillax
