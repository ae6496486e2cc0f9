/*
 * Shows a picture dialog that fades and then ends itself. Showing it takes the start time from the
 * clock passed in and starts the timer; each tick lowers the opacity or, past two seconds, stops
 * the timer and ends the dialog.
 */
#include "app/SplashForm.h"

#include <QPainter>
#include <QSvgRenderer>
#include <QTimer>

TfrmSplash::TfrmSplash(QWidget *parent, Clock clock)
    : QDialog(parent), m_clock(std::move(clock)), m_timer(new QTimer(this))
{
    setObjectName(QStringLiteral("frmSplash"));
    setWindowFlags(Qt::SplashScreen | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint);
    setFixedSize(492, 319);
    m_timer->setInterval(100);
    connect(m_timer, &QTimer::timeout, this, [this] { Tick(); });
}

void TfrmSplash::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    m_startTime = m_clock();
    m_opacity = 255;
    setWindowOpacity(1.0);
    m_timer->start();
}

void TfrmSplash::Tick()
{
    if (m_clock() <= m_startTime.addMSecs(2000)) {
        // At 100 ms a tick, about 20 steps take 255 down to 55, an opacity near 0.22. The floor of
        // 0 matters if Tick runs more often.
        m_opacity = qMax(0, m_opacity - 10);
        setWindowOpacity(m_opacity / 255.0);
        return;
    }
    m_timer->stop();
    done(QDialog::Accepted);
}

void TfrmSplash::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    QSvgRenderer(QStringLiteral(":/splash.svg")).render(&painter, QRectF(rect()));
    // The picture holds the name; the line under it is in the user's language.
    QFont font(QStringLiteral("DejaVu Sans"));
    font.setPixelSize(17);
    painter.setFont(font);
    painter.setPen(QColor(0xd6, 0xe4, 0xf5));
    painter.drawText(QPointF(40, 186), tr("Program za izradu naljepnica"));
}
