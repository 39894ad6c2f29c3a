#pragma once
// Runs one test of this test program again in a child process on a made-up screen (size and scale): Qt
// takes the screen from the environment at start, so each screen needs a process of its own. The child
// test runs only when caseVariable is set and checks the window itself.
#include "support/TestFiles.h"

#include <QCoreApplication>
#include <QProcess>
#include <QProcessEnvironment>

#include <gtest/gtest.h>

#include <string>

inline void RunOnScreen(int width, int height, const char* scale, const char* caseVariable,
                        const std::string& testName)
{
    SCOPED_TRACE(std::to_string(width) + "x" + std::to_string(height) + " at " + scale);
    TTempFolder folder;
    const std::string screen = folder.File("screen.json");
    WriteFile(screen,
              "{\"screens\": [{\"name\": \"s\", \"x\": 0, \"y\": 0, \"width\": " + std::to_string(width) +
                  ", \"height\": " + std::to_string(height) + ", \"logicalDpi\": 96}]}");
    QProcess process;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert("QT_QPA_PLATFORM", QString::fromStdString("offscreen:configfile=" + screen));
    environment.insert("QT_SCALE_FACTOR", scale);
    environment.insert(caseVariable, "1");
    process.setProcessEnvironment(environment);
    process.start(QCoreApplication::applicationFilePath(),
                  {QString::fromStdString("--gtest_filter=" + testName)});
    ASSERT_TRUE(process.waitForFinished(60000));
    const std::string output = process.readAllStandardOutput().toStdString();
    EXPECT_EQ(process.exitCode(), 0) << output;
    EXPECT_NE(output.find("[  PASSED  ] 1 test"), std::string::npos) << output;
}
