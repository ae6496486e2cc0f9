#pragma once

#include <QDateTime>
#include <QDialog>

#include <functional>

class QTimer;

// The picture shown for about two seconds at start, fading as it goes.
class TfrmSplash : public QDialog {
    Q_OBJECT
public:
    // The clock tells the time the fade is measured against.
    using Clock = std::function<QDateTime()>;
    explicit TfrmSplash(QWidget *parent = nullptr, Clock clock = &QDateTime::currentDateTime);

    // One step of the fade; closes the window once two seconds are over.
    void Tick();
    int Opacity() const { return m_opacity; }

protected:
    void showEvent(QShowEvent *event) override;
    void paintEvent(QPaintEvent *event) override;

private:
    Clock m_clock;
    QDateTime m_startTime;
    int m_opacity = 255;
    QTimer *m_timer;
};
