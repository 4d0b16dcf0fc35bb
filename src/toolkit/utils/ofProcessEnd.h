// ofEndProcess: the one way the toolkit ends the process once a run is over.
//
// A normal exit runs every exit handler and flushes every open stream. Something left behind stuck (a sound
// device whose audio thread hangs in its driver, which the sound player lets go rather than wait for) can hold
// one of those forever: SDL's file-writing driver, for one, keeps buffered output for a pipe that nobody reads.
// Once ofLeftStuckAtExit has been called, ofEndProcess flushes the log's streams (standard output and error)
// and ends the process at once; the operating system releases the rest.
#pragma once

// Marks that something was left stuck that the end of the process must not wait for. Safe from any thread.
void ofLeftStuckAtExit();

// Ends the process with `status`: a normal exit, or, after ofLeftStuckAtExit, one that waits for nothing.
[[noreturn]] void ofEndProcess(int status);
