/*
 * Answers the members of a file set: its size, the list as one text, and single files. The plain
 * names AllFiles and File yield functions that run once their arguments are set, while a longer
 * name containing File is taken apart and answered at once. Both ways share the name tables and
 * the index check but treat bad input differently: the functions throw on a wrong quote type or
 * index, while the name form falls back to no quotes or finds no member.
 */
#include "Core/Interfaces/FileSets.h"
#include "Core/Lumexa/Descriptors/ObjectDescriptors.h"
#include "Core/Lumexa/Descriptors/ValueDescriptors.h"
#include "Platform/Text/Format.h"
#include "Platform/Text/Numbers.h"

namespace Quillax {

namespace {

/// In the order of their enumerations.
const QStringList QuoteNames{"double", "single", "none"};
const QStringList SeparatorNames{"crlf", "cr", "lf", "comma", "space", "tab", "colon", "semicolon"};

// The position in the list is the enumeration value, so "single" gives 1. Case counts here:
// "Single" is not found.
std::optional<TFileSetQuoteType> QuoteByName(const QString& name)
{
    const qsizetype index = QuoteNames.indexOf(name);
    return index < 0 ? std::nullopt : std::optional(TFileSetQuoteType(index));
}

// An unknown name is no error; it means no separator.
TFileSetSepType SeparatorByName(const QString& name)
{
    const qsizetype index = SeparatorNames.indexOf(name);
    return index < 0 ? TFileSetSepType::spNone : TFileSetSepType(index);
}

TFileSetQuoteType QuoteArgument(const char* functionName, const QString& name)
{
    if (const auto quoting = QuoteByName(name))
        return *quoting;
    throw Exception(Format("Invalid FileSet quote type. %s accepts 'double, single, or none', "
                           "the requested quote type [%s] is invalid.",
                           functionName, name));
}

// Indexes start at 0. Text that is no number becomes -1 and fails the same range check as a
// negative index, so three files accept 0 to 2.
std::optional<QString> FileAt(const std::vector<TFileRec>& files, const QString& indexText)
{
    const int index = StrToIntDef(indexText, -1);
    return index >= 0 && index < std::ssize(files) ? std::optional(files[index].Path) : std::nullopt;
}

QString Quoted(const QString& fileName, TFileSetQuoteType quoting)
{
    return QuoteText(quoting) + fileName + QuoteText(quoting);
}

TVariant AllFiles(const TRef<IJQFileSet>& fileSet, const QStringList& arguments)
{
    if (arguments.size() > 2)
        throw Exception(
            Format("No known definition of AllFiles takes [%d] argument(s). AllFiles function is defined as "
                   "AllFiles(quoteChr : TFileSetQuoteType = None; sepType: TFileSetSepType = None).",
                   arguments.size()));
    // An argument left out falls back to the file set's own output setting.
    return fileSet->GetFileListAsString(
        arguments.size() > 0 ? QuoteArgument("AllFiles", arguments[0]) : fileSet->GetOutputQuoting(),
        arguments.size() > 1 ? SeparatorByName(arguments[1]) : fileSet->GetOutputSeparator());
}

TVariant File(const TRef<IJQFileSet>& fileSet, const QStringList& arguments)
{
    if (arguments.isEmpty() || arguments.size() > 2)
        throw Exception(Format("No known definition of File takes [%d] argument(s). File function is defined as "
                               "File(fileIndex : integer; quoteChr : TFileSetQuoteType = None).",
                               arguments.size()));
    const auto files = fileSet->GetFileList();
    const auto fileName = FileAt(*files, arguments[0]);
    if (!fileName)
        throw Exception(
            Format("Invalid FileSet index. The fileset contains [%d] items, the requested index [%s] is invalid.",
                   files->size(), arguments[0]));
    // Without a second argument the path comes back bare. The file set's own quoting is applied in
    // the name form, such as File2, but not here.
    return arguments.size() > 1 ? Quoted(*fileName, QuoteArgument("Files", arguments[1])) : *fileName;
}

// AllFiles:quote=single:sep=comma splits into the member and two options, which override the file
// set's own settings. An option with another prefix is skipped.
TRef<IDescriptor> MemberWithOptionsInName(const IJQFileSet& fileSet, const QString& name)
{
    const QStringList parts = name.split(u':');
    TFileSetQuoteType quoting = fileSet.GetOutputQuoting();
    TFileSetSepType separator = fileSet.GetOutputSeparator();
    for (const QString& option : parts.sliced(1)) {
        const QString value = option.section(u'=', 1);
        if (option.startsWith(u"quote="))
            quoting = QuoteByName(value).value_or(TFileSetQuoteType::qtNone);
        else if (option.startsWith(u"sep="))
            separator = SeparatorByName(value);
    }

    if (ContainsText(name, u"AllFiles"))
        return DescriptorOf(fileSet.GetFileListAsString(quoting, separator));
    // What follows the first four letters is the index: File2 gives the third path. A name such as
    // MyFile leaves "le", which is no number, so there is no such member.
    const auto fileName = FileAt(*fileSet.GetFileList(), parts[0].mid(4));
    return fileName ? DescriptorOf(Quoted(*fileName, quoting)) : nullptr;
}

} // namespace

// The exact names must be tested before the last line, since AllFiles and File contain File too.
// Count and IsEmpty are read now, whereas the two functions hold a reference to the file set and
// read it when evaluated.
TRef<IDescriptor> TFileSetDescriptor::TryGetMember(const QString& name)
{
    if (SameText(name, u"Count"))
        return DescriptorOf(FFileSet->GetCount());
    if (SameText(name, u"IsEmpty"))
        return DescriptorOf(FFileSet->GetCount() == 0);
    if (SameText(name, u"AllFiles"))
        return Create<TFunctionDescriptor>(TValueType::String, std::bind_front(AllFiles, FFileSet));
    if (SameText(name, u"File"))
        return Create<TFunctionDescriptor>(TValueType::String, std::bind_front(File, FFileSet));
    return ContainsText(name, u"File") ? MemberWithOptionsInName(*FFileSet, name) : nullptr;
}

// The last path is followed by a line break as well.
TVariant TFileSetDescriptor::GetValue() const
{
    QString text;
    const auto files = FFileSet->GetFileList();
    for (const TFileRec& file : *files)
        text += file.Path + CRLF;
    return text;
}

} // namespace Quillax
