/*
 * Starts the print program with a changed copy of the environment, waits for it and returns its
 * exit code and output; the test's own environment stays as it was. A run that does not finish in
 * time is also recorded as a test failure.
 */
#pragma once

#include <QProcess>
#include <QString>
#include <QStringList>

#include <gtest/gtest.h>

// tessavo-print run as a program, as scripts run it: without a display,
// under the test's locale or the one named.
struct ProgramRun {
    // Stays -1 when the program did not exit normally.
    int Status = -1;
    QString Out;
    QString Err;
};

inline ProgramRun RunPrintProgram(const QStringList &arguments, const QString &locale = {}, int timeoutMs = 120000)
{
    QProcess p;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    // LC_ALL overrides LANG and the other LC_ variables.
    if (!locale.isEmpty()) {
        env.insert("LANG", locale);
        env.insert("LC_ALL", locale);
    }
    env.remove("DISPLAY");
    env.remove("WAYLAND_DISPLAY");
    env.remove("QT_QPA_PLATFORM");
    p.setProcessEnvironment(env);
    p.start(QStringLiteral(TESSAVO_PRINT_BINARY), arguments);
    if (!p.waitForFinished(timeoutMs)) {
        p.kill();
        p.waitForFinished();
        ADD_FAILURE() << "tessavo-print did not finish: " << arguments.join(' ').toStdString();
        return {};
    }
    return {p.exitStatus() == QProcess::NormalExit ? p.exitCode() : -1, QString::fromUtf8(p.readAllStandardOutput()),
            QString::fromUtf8(p.readAllStandardError())};
}
