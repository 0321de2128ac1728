#include "PlugIns/FileAndMiscPackage/Misc/SortAction.h"

#include "Core/Utils/NaturalSort.h"
#include "Platform/Crypto/Random.h"
#include "Platform/Files/TextFile.h"
#include "Platform/Text/Format.h"

#include <random>

namespace Quillax {

namespace {

int CompareLines(TJQSortType order, const QString& a, const QString& b)
{
    if (order == TJQSortType::stNatural)
        return XPSortCompareStrings(a, b);
    return order == TJQSortType::stASCII ? CompareText(a, b) : a.compare(b);
}

} // namespace

void TJQSortAction::Describe(TClassBuilder<Self>& type)
{
    type.SerializeAs("action.text.sort").ActionName("Sort Text List").Help(33000, "Plugins/SortText.html");
    type.Property("ExpandActionLogTitle").Default(false);
    type.Property("FileName", &Self::FileName)
        .Caption("FileName")
        .Help("Specify the name of a text file to read")
        .RequiredWhen(&Self::UseFile, "FileName", "Input file not specified");
    type.Property("UseFile", &Self::UseFile)
        .Caption("Use Input File")
        .Help("Check this option to read from a text file, otherwise enter text to sort in Source Text");
    type.Property("SourceText", &Self::SourceText).Caption("Source Text").Help("The text list to sort");
    type.Property("ExpandVars", &Self::ExpandVars)
        .Caption("Expand Variables")
        .Help("Check this option to expand variables in the source text");
    type.Property("SortType", &Self::SortType)
        .Caption("Sort Method")
        .Help("Choose the sorting algorithm.  Natural sorts like Explorer.");
    type.Property("Ascending", &Self::Ascending)
        .Caption("Ascending Order")
        .Help("Check this to sort in ascending order, otherwise sort in descending order.");
    type.Property("OutVariable", &Self::OutVariable)
        .Caption("Variable")
        .Help("Specify the variable to write the resultant sorted text to")
        .Required("Variable", "Output variable not specified");
}

QString TJQSortAction::GetFormattedDescription() const
{
    const QString source = UseFile ? "file [" + FileName + ']' : "text list";
    return "Sort " + source + ' ' + OrderText() + ", output to %" + OutVariable + '%';
}

QString TJQSortAction::OrderText() const
{
    if (SortType == TJQSortType::stRandom)
        return "randomly";
    const QString order = QStringList{"natural", "ASCII", "case sensitive ASCII"}.value(int(SortType));
    return Format("in %s %s order", Ascending ? "ascending" : "descending", order);
}

bool TJQSortAction::Execute()
{
    if (OutVariable.isEmpty())
        return Fail("Output variable not set");
    QStringList lines = LoadLines();
    Order(lines);
    QString text = lines.join(CRLF);
    if (text.endsWith(CRLF))
        text.chop(CRLF.size());
    SetVariable(OutVariable, text);
    return Succeed("Text sorted " + OrderText());
}

QStringList TJQSortAction::LoadLines()
{
    if (UseFile) {
        const TPath file = ExpandRequired("FileName", FileName).Value;
        const QStringList lines = SplitLines(ReadAllText(file));
        LogInfo(Format("Loaded text from %s, %d lines found", file.Shown(), lines.size()));
        return lines;
    }
    const QStringList lines = SplitLines(ExpandVars ? ExpandRequired("Source Text", SourceText).Value : SourceText);
    LogInfo(Format("Loaded text, %d lines found", lines.size()));
    return lines;
}

void TJQSortAction::Order(QStringList& lines) const
{
    if (SortType == TJQSortType::stRandom) {
        const QByteArray entropy = RandomBytes(32);
        std::seed_seq seed(entropy.begin(), entropy.end());
        std::shuffle(lines.begin(), lines.end(), std::mt19937_64(seed));
        return;
    }
    std::stable_sort(lines.begin(), lines.end(), [this](const QString& a, const QString& b) {
        return (Ascending ? CompareLines(SortType, a, b) : CompareLines(SortType, b, a)) < 0;
    });
}

} // namespace Quillax
