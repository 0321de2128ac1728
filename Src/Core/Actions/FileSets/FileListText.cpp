#include "Core/Actions/FileSets/FileListText.h"

#include "Platform/Files/FileStatus.h"
#include "Platform/Text/ControlEscape.h"
#include "Platform/Text/Text.h"
#include "Platform/Threads/WorkPool.h"
#include "Platform/Time/DateTime.h"

#include <charconv>

namespace Quillax {
namespace {

/// Fewer lines are made sooner by one thread than handed out.
constexpr std::size_t LinesPerSlice = 8192;
constexpr QStringView SizeLabel = u", Size:";
constexpr QStringView DateLabel = u", Date:";

/// The digits of a size, as `IntToStr` gives them.
class TDigits {
public:
    explicit TDigits(std::int64_t value) : FEnd(std::to_chars(FDigits, FDigits + sizeof FDigits, value).ptr) {}

    qsizetype Size() const { return FEnd - FDigits; }
    QChar* CopyTo(QChar* out) const
    {
        return std::transform(FDigits, FEnd, out, [](char digit) { return QChar(char16_t(digit)); });
    }

private:
    char FDigits[24];
    const char* FEnd;
};

QChar* Put(QChar* out, QStringView text)
{
    return std::copy(text.begin(), text.end(), out);
}

/// Lines that follow one another, measured first, so that the whole text is allocated once, and then written.
class TSlice {
public:
    TSlice(std::span<const TFileRec> files, bool withDateAndSize) : FFiles(files), FWithDateAndSize(withDateAndSize) {}

    /// With a break after each line, the last one's included.
    qsizetype Measure()
    {
        qsizetype length = 0;
        for (std::size_t index = 0; index < FFiles.size(); ++index) {
            const TFileRec& file = FFiles[index];
            QString shown = ShownEscaped(file.Path);
            length += shown.size() + CRLF.size();
            // Escaping only ever lengthens a path.
            if (shown.size() != file.Path.size())
                FEscaped.push_back({index, std::move(shown)});
            if (FWithDateAndSize)
                length += SizeLabel.size() + TDigits(file.Size).Size() + DateLabel.size() + DateAt(index).size();
        }
        return length;
    }

    /// Into the room that `Measure` gave, less the last break where `isLast`.
    void Write(QChar* out, bool isLast) const
    {
        std::size_t date = 0;
        std::size_t escaped = 0;
        for (std::size_t index = 0; index < FFiles.size(); ++index) {
            const TFileRec& file = FFiles[index];
            const bool isEscaped = escaped < FEscaped.size() && FEscaped[escaped].First == index;
            out = Put(out, isEscaped ? QStringView(FEscaped[escaped++].Text) : QStringView(file.Path));
            if (FWithDateAndSize) {
                out = TDigits(file.Size).CopyTo(Put(out, SizeLabel));
                if (date + 1 < FDates.size() && FDates[date + 1].First == index)
                    ++date;
                out = Put(Put(out, DateLabel), FDates[date].Text);
            }
            if (!isLast || index + 1 < FFiles.size())
                out = Put(out, CRLF);
        }
    }

private:
    /// A text that starts at a line: a date that the files from there on share, or a path that holds what must be
    /// shown escaped.
    struct TIndexedText {
        std::size_t First;
        QString Text;
    };

    const QString& DateAt(std::size_t index)
    {
        if (FDates.empty() || FFiles[index].Time != FFiles[FDates.back().First].Time)
            FDates.push_back({index, DateTimeToStr(FileTimeToDateTime(FFiles[index].Time))});
        return FDates.back().Text;
    }

    std::span<const TFileRec> FFiles;
    bool FWithDateAndSize;
    /// Files written together share their time, so its text is made once for each run of them.
    std::vector<TIndexedText> FDates;
    /// The few paths that are not shown as they stand, in order.
    std::vector<TIndexedText> FEscaped;
};

} // namespace

QString FileListText(std::span<const TFileRec> files, bool withDateAndSize)
{
    const std::size_t count =
        std::clamp<std::size_t>(files.size() / LinesPerSlice, 1, std::size_t(TWorkPool::Shared().Threads()) + 1);
    const auto boundary = [&](std::size_t part) { return files.size() * part / count; };
    std::vector<TSlice> slices;
    slices.reserve(count);
    for (std::size_t part = 0; part < count; ++part)
        slices.emplace_back(files.subspan(boundary(part), boundary(part + 1) - boundary(part)), withDateAndSize);
    std::vector<qsizetype> starts(count + 1, 0);
    WorkAtOnce(count, [&](std::size_t part) { starts[part + 1] = slices[part].Measure(); });
    for (std::size_t part = 0; part < count; ++part)
        starts[part + 1] += starts[part];
    if (starts.back() == 0)
        return {};
    QString text(starts.back() - CRLF.size(), Qt::Uninitialized);
    QChar* const out = text.data();
    WorkAtOnce(count, [&](std::size_t part) { slices[part].Write(out + starts[part], part + 1 == count); });
    return text;
}

} // namespace Quillax
