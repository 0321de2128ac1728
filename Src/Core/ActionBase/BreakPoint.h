#pragma once

#include "Core/Interfaces/Forward.h"
#include "Platform/Base/Object.h"

#include <mutex>
#include <vector>

namespace Quillax {

/// A debugger's breakpoint on an action. The host may edit it while a run evaluates it.
class TActionBreakPoint : public TObject {
public:
    QString GetActionID() const { return State().ActionID; }
    void SetActionID(const QString& id) { Set(&TState::ActionID, id); }
    bool GetEnabled() const { return State().Enabled; }
    void SetEnabled(bool enabled) { Set(&TState::Enabled, enabled); }
    QString GetCondition() const { return State().Condition; }
    void SetCondition(const QString& text);
    QString GetConditionLang() const { return State().Language; }
    void SetConditionLang(const QString& language) { Set(&TState::Language, language); }
    /// The evaluation from which on the run stops, whatever the condition says; 0 for none.
    int GetPassCount() const { return State().PassCount; }
    void SetPassCount(int count) { Set(&TState::PassCount, count); }

    /// Whether the run is to stop before `action`, enabled or not. Raises what the condition raises.
    bool Evaluate(TJQAction& action);
    /// Forgets the evaluations so far.
    void Reset() { Set(&TState::HitCount, 0); }
    /// A copy that belongs to no action.
    TRef<TActionBreakPoint> Clone() const;

private:
    struct TState {
        QString ActionID;
        QString Condition;
        QString Language = QStringLiteral("JavaScript");
        bool Enabled = true;
        int PassCount = 0;
        int HitCount = 0;
    };

    TState State() const;
    template <class T>
    void Set(T TState::*field, const T& value)
    {
        const std::lock_guard lock(FMutex);
        FState.*field = value;
    }

    mutable std::mutex FMutex;
    TState FState;
};

/// The breakpoints of a project. An index that is out of range raises.
class TActionBreakPointList : public TObject {
public:
    int GetCount() const { return int(FBreakPoints.size()); }
    const std::vector<TRef<TActionBreakPoint>>& Items() const { return FBreakPoints; }
    TRef<TActionBreakPoint> GetByIndex(int index) const;
    /// Null when the action has none here.
    TRef<TActionBreakPoint> GetByAction(const TJQAction& action) const;
    /// -1 when it is not in the list.
    int IndexOf(const TRef<TActionBreakPoint>& breakPoint) const;

    TRef<TActionBreakPoint> AddNewBreakPoint();
    /// Returns its index.
    int Add(TRef<TActionBreakPoint> breakPoint);
    /// The same objects, not copies.
    void AddList(const TActionBreakPointList& list);
    void Insert(TRef<TActionBreakPoint> breakPoint, int index);
    /// Returns the index it had.
    int Remove(const TRef<TActionBreakPoint>& breakPoint);
    void Clear() { FBreakPoints.clear(); }

private:
    std::vector<TRef<TActionBreakPoint>> FBreakPoints;
};

using IActionBreakPoint = TActionBreakPoint;
using IActionBreakPointList = TActionBreakPointList;

} // namespace Quillax
