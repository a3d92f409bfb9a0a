"""The form compiler: declarative forms to IFR, strings, default images and the setup data's layout."""
