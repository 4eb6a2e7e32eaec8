#pragma once
// Starting the program from a plug-in: an argument array, never a shell or
// a command-line string, and no search of the system path.

#include <string>
#include <vector>

// Starts the program detached from the host (it is not the host's child, so
// it leaves no zombie); true when the program image was started.
bool platformStartDetached(const std::string& program, const std::vector<std::string>& arguments);

// Starts the program as a child of the host; the id goes to processId.
bool platformStartProcess(const std::string& program, const std::vector<std::string>& arguments, int& processId);

// Asks without waiting whether the child has ended (it is reaped when it has).
bool platformProcessEnded(int processId);

// How a child ended: by exit (any code), by a signal, or unknown (its status
// could not be had, e.g. someone else reaped it).
enum class EProcessEnd { Exited, Abnormal, Unknown };

// Polls the child every pollMilliseconds until it has ended.
EProcessEnd platformWaitForProcess(int processId, int pollMilliseconds);
