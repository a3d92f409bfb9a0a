"""The emulated machine that the launcher and the system tests share."""
