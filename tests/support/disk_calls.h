// A record of the calls that put files on the disk or list folders: while a
// disk_call_record is alive, every rename(), fsync() and opendir() the test
// program makes is noted, in order, with the paths involved made canonical.
// The calls themselves go on to the system as usual.  Linking this file into
// a test program puts its own rename(), fsync() and opendir() in front of
// the C library's.
#pragma once

#include <string>
#include <vector>

struct disk_call {
    std::string what;  // "rename", "fsync" or "opendir"
    std::string path;  // fsync: the file or folder flushed; rename: the target; opendir: the folder
    std::string from;  // rename: the name moved
};

class disk_call_record {
public:
    disk_call_record();
    ~disk_call_record();
    disk_call_record(const disk_call_record&) = delete;
    disk_call_record& operator=(const disk_call_record&) = delete;
    std::vector<disk_call> calls() const;
    // The calls as lines "rename FROM -> TO", "fsync PATH" and "opendir
    // PATH", for messages.
    std::string text() const;
    // "" when the file at this system path was saved the sound way: its
    // temporary file flushed, then renamed onto it, then its folder
    // flushed; else what is missing.
    std::string save_problem(const std::string& target) const;
};

// The canonical form of a path whose folder exists (the file itself need
// not): the folder with every link followed, then the name.
std::string canonical_path(const std::string& path);
