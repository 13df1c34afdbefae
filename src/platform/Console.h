// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <optional>
#include <string>
#include <string_view>

// The program's standard output and error, as a console program writes them.
enum class EConsoleStream { Out, Err };

// Called first thing in main(). A standard stream closed at the start (`>&-`) keeps its place
// taken, so that its writes fail as they should and no port or log opened later takes its place;
// a reader that goes away (`| head`) makes the writes fail instead of ending the program.
void PrepareConsoleStreams();

bool IsConsoleTerminal(EConsoleStream stream);
// The columns of the terminal the stream writes to, as the terminal tells them now; none when
// the stream is no terminal or the terminal does not tell.
std::optional<int> ConsoleColumns(EConsoleStream stream);

// Hands the UTF-8 bytes to the stream at once, all of them; the system's reason when it refused.
std::optional<std::string> WriteConsole(EConsoleStream stream, std::string_view bytes);
