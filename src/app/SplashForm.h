#pragma once

#include <QDateTime>
#include <QDialog>

class QTimer;

// The picture shown for about two seconds at start, fading as it goes.
class TfrmSplash : public QDialog {
    Q_OBJECT
public:
    explicit TfrmSplash(QWidget *parent = nullptr);

    // One step of the fade; closes the window once two seconds are over.
    void Tick();
    int Opacity() const { return m_opacity; }
    // When the picture was shown; the fade runs two seconds from it.
    void SetStartTime(const QDateTime &time) { FStartTime = time; }

protected:
    void showEvent(QShowEvent *event) override;
    void paintEvent(QPaintEvent *event) override;

private:
    QDateTime FStartTime;
    int m_opacity = 255;
    QTimer *m_timer;
};
