#pragma once

// The extended attributes of the open file from, the access ACL among them (Linux keeps it
// as the attribute system.posix_acl_access), made the attributes of the open file to: those
// from lacks are removed from to. False when any of them cannot be read, set or removed (a
// security label this user may not give, a user attribute of a file he may not read); to
// is then no faithful copy. A file system without attributes has none to carry.
bool CopyExtendedAttributes(int from, int to);
