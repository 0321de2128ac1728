#pragma once

// The five built-in kinds of filter.

#include "Core/ProjectObjects/FileSets/Filter.h"

namespace Quillax {

QUILLAX_ENUM(TFileDateAttrib, daCreated, daModified, daAccessed);
QUILLAX_ENUM(TFilterWhen, swBefore, swAfter, swEqual);
QUILLAX_ENUM(TSizeCompare, scLess, scMore, scEqual);
QUILLAX_ENUM(TFileSizeUnits, fsuBytes, fsuKBs, fsuMBs, fsuGBs);

/// A filter that looks for a text. An empty one passes every entry.
class TJQFileSetTextFilter : public TJQFileSetFilterBase {
    QUILLAX_CLASS(TJQFileSetTextFilter, TJQFileSetFilterBase);

public:
    QString CompareText;
    bool CaseSensitive = false;

    bool Prepare(TJQAction& action) override;

protected:
    const QString& ExpandedCompareText() const { return FExpandedCompareText; }
    bool Holds(const QString& text, const QString& part) const;

private:
    QString FExpandedCompareText;
};

/// Only a regular file can hold the text; nothing else is opened.
class TJQFileSetFilterContains : public TJQFileSetTextFilter {
    QUILLAX_CLASS(TJQFileSetFilterContains, TJQFileSetTextFilter);

public:
    QString GetTypeName() const override { return u"Contains"_s; }
    QString GetFilterInfo() const override { return u"Select files that contain a particular text string"_s; }
    bool TestMatch(const TFileSetEntry& entry) override;
};

/// In a literal text both separators are alike.
class TJQFileSetFilterPathContains : public TJQFileSetTextFilter {
    QUILLAX_CLASS(TJQFileSetFilterPathContains, TJQFileSetTextFilter);

public:
    bool IsRegExp = false;

    QString GetTypeName() const override { return u"Path Contains"_s; }
    QString GetFilterInfo() const override
    {
        return u"Select files where the path contains a particular text string"_s;
    }
    bool Prepare(TJQAction& action) override;
    bool TestMatch(const TFileSetEntry& entry) override { return !FMatches || FMatches(entry.Path); }

private:
    std::function<bool(const QString& path)> FMatches;
};

class TJQFileSetFilterAttribs : public TJQFileSetFilterBase {
    QUILLAX_CLASS(TJQFileSetFilterAttribs, TJQFileSetFilterBase);

public:
    /// One place each for R, S, H and A: in upper case the attribute is required, in lower case it is forbidden, and
    /// a dot ignores it. The setter takes the letters in any order.
    const QString& GetAttribs() const { return FAttribs; }
    void SetAttribs(const QString& letters);

    QString GetTypeName() const override { return u"Attributes"_s; }
    QString GetFilterInfo() const override { return u"Select files that match certain attributes"_s; }
    bool TestMatch(const TFileSetEntry& entry) override;

private:
    QString FAttribs;
};

class TJQFileSetFilterDate : public TJQFileSetFilterBase {
    QUILLAX_CLASS(TJQFileSetFilterDate, TJQFileSetFilterBase);

public:
    TDateTime TheDateTime;
    /// Holds over `TheDateTime` unless it expands to nothing.
    QString TheDateTimeAsStr;
    TFilterWhen When = TFilterWhen::swBefore;
    /// The seconds by which a file may miss the date.
    std::uint32_t Granularity = 0;
    TFileDateAttrib FileDateAttrib = TFileDateAttrib::daCreated;

    QString GetTypeName() const override { return u"Date/Time"_s; }
    QString GetFilterInfo() const override { return u"Select files that match a certain date/time"_s; }
    bool Prepare(TJQAction& action) override;
    bool TestMatch(const TFileSetEntry& entry) override;

private:
    TDateTime FExpandedDateTime;
};

class TJQFileSetFilterSize : public TJQFileSetFilterBase {
    QUILLAX_CLASS(TJQFileSetFilterSize, TJQFileSetFilterBase);

public:
    std::uint32_t Size = 0;
    TSizeCompare CompareBy = TSizeCompare::scLess;
    TFileSizeUnits Units = TFileSizeUnits::fsuBytes;

    QString GetTypeName() const override { return u"Size"_s; }
    QString GetFilterInfo() const override { return u"Select files that are of a certain size"_s; }
    bool TestMatch(const TFileSetEntry& entry) override;
};

using IJQFileSetFilterContains = TJQFileSetFilterContains;
using IJQFileSetFilterPathContains = TJQFileSetFilterPathContains;
using IJQFileSetFilterAttribs = TJQFileSetFilterAttribs;
using IJQFileSetFilterDate = TJQFileSetFilterDate;
using IJQFileSetFilterSize = TJQFileSetFilterSize;

} // namespace Quillax
