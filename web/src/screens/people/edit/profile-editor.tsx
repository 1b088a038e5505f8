// The editor of the user's own profile, in place of the profile's body: the pictures, the
// handle and the texts. Pictures and handle are saved on their own; "Save profile" saves the
// texts and goes back to the profile.
import { useEffect, useRef } from 'react';
import { pickText } from '../../../i18n/text';
import { useLanguage } from '../../../i18n/language';
import type { Profile } from '../../../ipc/people-types';
import { HandleField } from './handle-field';
import { PictureRows } from './picture-rows';
import { ProfileForm } from './profile-form';
import './profile-editor.css';

export interface ProfileEditorProps {
  profile: Profile;
  onChange: (profile: Profile) => void;
  onClose: () => void;
}

export function ProfileEditor({ profile, onChange, onClose }: ProfileEditorProps) {
  useLanguage();
  const title = useRef<HTMLHeadingElement | null>(null);
  useEffect(() => title.current?.focus(), []);
  return (
    <section className="pe-editor" aria-labelledby="pe-title">
      <h2 className="pp-section-title" id="pe-title" ref={title} tabIndex={-1}>
        {pickText('Edit your profile', 'Profilini düzenle')}
      </h2>
      <div className="pe-block">
        <h3 className="pe-block-title">{pickText('Pictures', 'Görseller')}</h3>
        <PictureRows profile={profile} onChange={onChange} />
      </div>
      <div className="pe-block">
        <h3 className="pe-block-title">{pickText('Handle', 'Kullanıcı adı')}</h3>
        <HandleField profile={profile} onChange={onChange} />
      </div>
      <div className="pe-block">
        <h3 className="pe-block-title">{pickText('About you', 'Hakkında')}</h3>
        <ProfileForm
          profile={profile}
          onCancel={onClose}
          onSaved={(saved) => {
            onChange(saved);
            onClose();
          }}
        />
      </div>
    </section>
  );
}
