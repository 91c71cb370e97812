#pragma once

#include <string>
#include <sys/types.h>
#include <vector>

// What a rollback journal notes before an append changes a file: which file
// (by identity and by absolute path), how long it was, how long the append
// makes it, and whether the append created it.
struct AppendNote {
  dev_t device = 0;
  ino_t inode = 0;
  off_t oldLength = 0;
  off_t newLength = 0;
  bool created = false;
  std::string path;
};

// The journal file for the file with this identity, in `dir`.
std::string JournalPath(const std::string& dir, dev_t device, ino_t inode);

// Writes the note durably (file and folder flushed); false when it cannot.
bool WriteJournal(const std::string& journalPath, const AppendNote& note);

// Reads a journal; false when it is missing or not a complete note.
bool ReadJournal(const std::string& journalPath, AppendNote& note);

// Removes the journal durably.
void DropJournal(const std::string& journalPath);

// The journals left in `dir`.
std::vector<std::string> ListJournals(const std::string& dir);

// Undoes an interrupted append on the open, locked file `fd` whose identity
// matches the note: cuts it back to the old length when it grew, but not
// past what the append itself would have added (bytes beyond that came from
// someone else after the interruption and are left alone). Returns false
// when the file cannot be cut back.
bool RollBack(int fd, const AppendNote& note);
