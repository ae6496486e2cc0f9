#pragma once

// Sets a flag for one scope and puts back what it was: the guard that keeps
// a window's own writes into its fields from acting as the user's input.
class ScopedFlag {
public:
    explicit ScopedFlag(bool &flag) : m_flag(flag), m_previous(flag) { m_flag = true; }
    ~ScopedFlag() { m_flag = m_previous; }
    ScopedFlag(const ScopedFlag &) = delete;
    ScopedFlag &operator=(const ScopedFlag &) = delete;

private:
    bool &m_flag;
    bool m_previous;
};
