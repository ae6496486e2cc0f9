#pragma once

#include <QImage>
#include <QString>
#include <QUndoCommand>

#include <array>
#include <cstdint>
#include <functional>
#include <map>

// What one step of the designer's undo history brings back: the objects as
// the definition file holds them, their pictures, the label's size and
// margins, and which object was selected.
struct TDesignState {
    QString Objects;
    std::map<std::int32_t, QImage> Pictures;  // by object tag
    int SizeIndex = -1;
    std::array<double, 4> Margins{};  // left, right, top, bottom
    std::int32_t SelectedTag = 0;

    // Whether the two hold the same design (the selection aside).
    bool SameDesign(const TDesignState &other) const
    {
        return Objects == other.Objects && SizeIndex == other.SizeIndex && Margins == other.Margins
            && picturesEqual(other);
    }

private:
    bool picturesEqual(const TDesignState &other) const;
};

// One step of the history: a change from one state to another. Steps with
// the same merge id that follow each other become one (a drag, typing in one
// field); -1 never merges.
class TDesignStep : public QUndoCommand {
public:
    using TRestore = std::function<void(const TDesignState &)>;

    TDesignStep(TRestore restore, TDesignState before, TDesignState after, const QString &text, int mergeId);

    void undo() override;
    // The first redo is the change itself, already made by the user.
    void redo() override;
    int id() const override { return m_mergeId; }
    bool mergeWith(const QUndoCommand *other) override;

private:
    TRestore m_restore;
    TDesignState m_before;
    TDesignState m_after;
    int m_mergeId;
    bool m_done = false;
};
