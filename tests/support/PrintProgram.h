#pragma once

#include <QProcess>
#include <QString>
#include <QStringList>

#include <gtest/gtest.h>

#include <optional>

// tessavo-print run as a program, as scripts run it: without a display,
// under the test's locale or the one named, with the environment's further
// variables ("NAME=value").
struct ProgramRun {
    int Status = -1;
    QString Out;
    QString Err;
    QByteArray OutBytes;  // standard output as it came
};

// What a run of tessavo-print is given besides its arguments: the bytes on
// its standard input through a pipe, or a file in its place.
struct ProgramInput {
    std::optional<QByteArray> Piped;
    QString File;
};

// The environment that tessavo-print runs in: no display, the locale, the
// further variables.
inline QProcessEnvironment PrintProgramEnvironment(const QString &locale = {}, const QStringList &environment = {})
{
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
    return env;
}

inline ProgramRun RunPrintProgram(const QStringList &arguments, const QString &locale = {}, int timeoutMs = 120000,
                                  const QStringList &environment = {}, const ProgramInput &input = {})
{
    QProcess p;
    p.setProcessEnvironment(PrintProgramEnvironment(locale, environment));
    if (!input.File.isEmpty())
        p.setStandardInputFile(input.File);
    p.start(QStringLiteral(TESSAVO_PRINT_BINARY), arguments);
    if (input.Piped) {
        p.write(*input.Piped);
        p.closeWriteChannel();
    }
    if (!p.waitForFinished(timeoutMs)) {
        p.kill();
        p.waitForFinished();
        ADD_FAILURE() << "tessavo-print did not finish: " << arguments.join(' ').toStdString();
        return {};
    }
    const QByteArray out = p.readAllStandardOutput();
    return {p.exitStatus() == QProcess::NormalExit ? p.exitCode() : -1, QString::fromUtf8(out),
            QString::fromUtf8(p.readAllStandardError()), out};
}
