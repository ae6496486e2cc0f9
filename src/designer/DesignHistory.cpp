#include "designer/DesignHistory.h"

bool TDesignState::picturesEqual(const TDesignState &other) const
{
    if (Pictures.size() != other.Pictures.size())
        return false;
    for (const auto &[tag, picture] : Pictures) {
        const auto it = other.Pictures.find(tag);
        // Pictures are shared, not copied: the same picture has the same key.
        if (it == other.Pictures.end() || it->second.cacheKey() != picture.cacheKey())
            return false;
    }
    return true;
}

TDesignStep::TDesignStep(TRestore restore, TDesignState before, TDesignState after, const QString &text, int mergeId)
    : m_restore(std::move(restore)), m_before(std::move(before)), m_after(std::move(after)), m_mergeId(mergeId)
{
    setText(text);
}

void TDesignStep::undo() { m_restore(m_before); }

void TDesignStep::redo()
{
    if (m_done)
        m_restore(m_after);
    m_done = true;
}

bool TDesignStep::mergeWith(const QUndoCommand *other)
{
    m_after = static_cast<const TDesignStep *>(other)->m_after;
    // Typed back to where it started: nothing to undo.
    setObsolete(m_after.SameDesign(m_before));
    return true;
}
