#pragma once

#include <QProcess>
#include <QString>
#include <QStringList>

#include <gtest/gtest.h>

// tessavo-print run as a program, as scripts run it: without a display,
// under the test's locale or the one named, with the environment's further
// variables ("NAME=value").
struct ProgramRun {
    int Status = -1;
    QString Out;
    QString Err;
};

inline ProgramRun RunPrintProgram(const QStringList &arguments, const QString &locale = {}, int timeoutMs = 120000,
                                  const QStringList &environment = {})
{
    QProcess p;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    if (!locale.isEmpty()) {
        env.insert("LANG", locale);
        env.insert("LC_ALL", locale);
    }
    for (const QString &variable : environment)
        env.insert(variable.section('=', 0, 0), variable.section('=', 1));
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
